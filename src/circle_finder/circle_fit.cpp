#include "circle_finder/circle_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {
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

// One step's normal equations, summed point by point: J^T W J and J^T W r
// for the residual d - r of each edge, whose derivatives are -dx/d and -dy/d
// by the centre and -1 by the edge's own radius (0 by the other edge's).
// Kept as named sums, not a matrix, so that they stay in registers.
struct NormalSums {
    double xx = 0.0, xy = 0.0, yy = 0.0;  // centre by centre
    std::array<double, 2> xr{}, yr{}, rr{};  // centre and each edge's radius
    double bx = 0.0, by = 0.0;            // right-hand side: centre
    std::array<double, 2> br{};           // and each edge's radius
    double totalWeight = 0.0;
    double weightedSquares = 0.0;
    int used = 0;

    void Add(float w, double jx, double jy, double residual, int edge) {
        constexpr double jr = -1.0;
        xx += w * jx * jx;
        xy += w * jx * jy;
        xr[edge] += w * jx * jr;
        yy += w * jy * jy;
        yr[edge] += w * jy * jr;
        rr[edge] += w * jr * jr;
        bx -= w * jx * residual;
        by -= w * jy * residual;
        br[edge] -= w * jr * residual;
        totalWeight += w;
        weightedSquares += w * residual * residual;
        ++used;
    }

    // The augmented matrix, both halves, for `edges` edges.
    Matrix ToMatrix(int edges) const {
        const int parameters = 2 + edges;
        Matrix m{};
        m[0][0] = xx;
        m[0][1] = m[1][0] = xy;
        m[1][1] = yy;
        m[0][parameters] = bx;
        m[1][parameters] = by;
        for (int e = 0; e < edges; ++e) {
            m[0][2 + e] = m[2 + e][0] = xr[e];
            m[1][2 + e] = m[2 + e][1] = yr[e];
            m[2 + e][2 + e] = rr[e];
            m[2 + e][parameters] = br[e];
        }
        return m;
    }
};

}  // namespace

float ChangeAcross(const RimPoints& points, int n, float ux, float uy, const CircleEdge& edge) {
    float along = 0.0f;
    for (int c = 0; c < ChannelCount; ++c) {
        along += (points.gradientX[c][n] * ux + points.gradientY[c][n] * uy) * edge.contrast[c];
    }
    return along * edge.sense[EighthOf(ux, uy)];
}

bool FitCircle(const RimPoints& support, CircleModel& model) {
    const int parameters = 2 + model.edgeCount;
    // The last step's normal matrix and residuals, for the fit's uncertainty.
    Matrix normal{};
    std::array<float, GridPixels> distance;
    double residualSpread = 0.0;
    double meanWeight = 0.0;
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        NormalSums sums;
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
                sums.Add(w, -dx / d, -dy / d, residual, e);
            }
        }
        if (!(sums.totalWeight > 0.0)) return false;
        Matrix m = sums.ToMatrix(model.edgeCount);
        normal = m;
        residualSpread = sums.weightedSquares / sums.totalWeight;
        meanWeight = sums.totalWeight / sums.used;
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

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
