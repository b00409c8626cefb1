// Owners for the few USER handles the window keeps.
#pragma once

#include <windows.h>

#include <utility>

namespace zunar {

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    explicit AcceleratorTable(HACCEL table) : table_(table) {}
    AcceleratorTable(AcceleratorTable&& other) noexcept : table_(std::exchange(other.table_, nullptr)) {}
    AcceleratorTable& operator=(AcceleratorTable&& other) noexcept {
        std::swap(table_, other.table_);
        return *this;
    }
    AcceleratorTable(const AcceleratorTable&) = delete;
    AcceleratorTable& operator=(const AcceleratorTable&) = delete;
    ~AcceleratorTable() {
        if (table_ != nullptr) ::DestroyAcceleratorTable(table_);
    }
    HACCEL Get() const { return table_; }

private:
    HACCEL table_ = nullptr;
};

}  // namespace zunar
