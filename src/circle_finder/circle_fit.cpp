#include "circle_finder/circle_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zunar::finder {
namespace {

constexpr int Iterations = 4;
// A step this small (pixels) moves no rounded answer: the fit has settled.
constexpr double SettledStep = 0.05;
constexpr int MostParameters = 4;  // centre x, centre y, one radius per edge

using Matrix = std::array<std::array<double, MostParameters + 1>, MostParameters>;

// Solves the normal equations (augmented, size n) by elimination with pivoting.
bool Solve(Matrix& m, int n, std::array<double, MostParameters>& step) {
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int row = col + 1; row < n; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        }
        if (!(std::fabs(m[pivot][col]) > 1.0e-9)) return false;
        std::swap(m[col], m[pivot]);
        for (int row = col + 1; row < n; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k <= n; ++k) m[row][k] -= f * m[col][k];
        }
    }
    for (int row = n - 1; row >= 0; --row) {
        double v = m[row][n];
        for (int k = row + 1; k < n; ++k) v -= m[row][k] * step[k];
        step[row] = v / m[row][row];
    }
    return true;
}

// How strongly the point changes outward across an edge, in the edge's
// colour direction and its sense on that eighth of the rim, given its unit
// direction from the centre.
float ChangeAcross(const RimPoints& points, int n, float ux, float uy, const CircleEdge& edge) {
    float along = 0.0f;
    for (int c = 0; c < ChannelCount; ++c) {
        along += (points.gradientX[c][n] * ux + points.gradientY[c][n] * uy) * edge.contrast[c];
    }
    return along * edge.sense[EighthOf(ux, uy)];
}

// The largest standard deviation of any parameter: the residuals' spread
// times the diagonal of the normal matrix's inverse, the matrix taken as if
// every pixel weighed the mean weight.
double LargestDeviation(const Matrix& normal, int parameters, double residualSpread, double meanWeight) {
    double largest = 0.0;
    for (int p = 0; p < parameters; ++p) {
        Matrix m = normal;
        for (int row = 0; row < parameters; ++row) m[row][parameters] = row == p ? 1.0 : 0.0;
        std::array<double, MostParameters> column{};
        if (!Solve(m, parameters, column)) return 1.0e9;
        largest = std::max(largest, residualSpread * meanWeight * column[p]);
    }
    return std::sqrt(std::max(largest, 0.0));
}

}  // namespace

bool FitCircle(const RimPoints& support, CircleModel& model) {
    const int parameters = 2 + model.edgeCount;
    // The last step's normal matrix and residuals, for the fit's uncertainty.
    Matrix normal{};
    std::array<float, GridPixels> distance;
    double residualSpread = 0.0;
    double meanWeight = 0.0;
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        Matrix m{};
        double totalWeight = 0.0;
        double weightedSquares = 0.0;
        int used = 0;
        // Every point's distance first, in a straight pass that takes
        // several at a time; only the few near an edge go on to the sums.
        for (int n = 0; n < support.count; ++n) {
            const float dx = support.x[n] - model.x;
            const float dy = support.y[n] - model.y;
            distance[n] = std::sqrt(dx * dx + dy * dy);
        }
        for (int n = 0; n < support.count; ++n) {
            const float d = distance[n];
            if (d == 0.0f) continue;
            const float dx = support.x[n] - model.x;
            const float dy = support.y[n] - model.y;
            for (int e = 0; e < model.edgeCount; ++e) {
                // Only pixels near the edge that change its way weigh in.
                const double residual = d - model.edges[e].radius;
                if (!(std::fabs(residual) <= RimReach)) continue;
                const float w = ChangeAcross(support, n, dx / d, dy / d, model.edges[e]);
                if (!(w > 0.0f)) continue;
                // Residual d - r; its derivatives by centre x, centre y and this edge's radius.
                std::array<double, MostParameters> j{};
                j[0] = -dx / d;
                j[1] = -dy / d;
                j[2 + e] = -1.0;
                // The matrix is symmetric: its upper half now, the lower after the sums.
                for (int a = 0; a < parameters; ++a) {
                    for (int b = a; b < parameters; ++b) m[a][b] += w * j[a] * j[b];
                    m[a][parameters] -= w * j[a] * residual;
                }
                totalWeight += w;
                weightedSquares += w * residual * residual;
                ++used;
            }
        }
        if (!(totalWeight > 0.0)) return false;
        for (int a = 1; a < parameters; ++a) {
            for (int b = 0; b < a; ++b) m[a][b] = m[b][a];
        }
        normal = m;
        residualSpread = weightedSquares / totalWeight;
        meanWeight = totalWeight / used;
        std::array<double, MostParameters> step{};
        if (!Solve(m, parameters, step)) return false;
        // Steps are held to a pixel and a half, so that a far-off rim seen
        // through the reach of the current one cannot throw the fit away.
        double largest = 0.0;
        for (int a = 0; a < parameters; ++a) largest = std::max(largest, std::fabs(step[a]));
        if (!(largest <= 1.0e3)) return false;
        if (largest > 1.5) {
            for (int a = 0; a < parameters; ++a) step[a] *= 1.5 / largest;
        }
        model.x += static_cast<float>(step[0]);
        model.y += static_cast<float>(step[1]);
        for (int e = 0; e < model.edgeCount; ++e) model.edges[e].radius += static_cast<float>(step[2 + e]);
        if (!(model.edges[0].radius >= 1.0f)) return false;
        if (largest < SettledStep) break;
    }
    model.uncertainty = static_cast<float>(LargestDeviation(normal, parameters, residualSpread, meanWeight));
    return true;
}

}  // namespace zunar::finder
