// The save-fault hooks, built only into the tests' copy of the platform file
// layer.
#include "frame/save_faults.h"

#ifndef ZUNAR_SAVE_FAULTS
#error "The save-fault hooks are for the tests' build only (ZUNAR_SAVE_FAULTS)."
#endif

#include <atomic>

namespace zunar {
namespace {

std::atomic<SaveFault> activeFault{SaveFault::None};
std::atomic<int> replaceAttempts{0};
std::atomic<int> inPlaceWrites{0};

}  // namespace

SaveFault ActiveSaveFault() { return activeFault.load(); }

ScopedSaveFault::ScopedSaveFault(SaveFault fault) : previous_(activeFault.exchange(fault)) {}

ScopedSaveFault::~ScopedSaveFault() { activeFault.store(previous_); }

SaveSteps LastSaveSteps() { return SaveSteps{replaceAttempts.load(), inPlaceWrites.load()}; }

void StartCountingSaveSteps() {
    replaceAttempts.store(0);
    inPlaceWrites.store(0);
}

void CountReplaceAttempt() { ++replaceAttempts; }

void CountInPlaceWrite() { ++inPlaceWrites; }

}  // namespace zunar
