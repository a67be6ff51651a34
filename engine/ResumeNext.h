#pragma once

#include "Errors.h"

namespace toval {

// Runs one statement of a procedure that goes on past its failures (the walks, the overlap repaint):
// when the statement reads a grid cell or table element outside its bounds, or computes a number
// beyond its range, the rest of that statement is skipped and the procedure carries on with the
// next one. Returns whether the statement ran to its end.
template <typename Statement>
bool ResumeNext(Statement&& statement) {
    try {
        statement();
        return true;
    } catch (const RangeError&) {
        return false;
    } catch (const OverflowError&) {
        return false;
    }
}

}  // namespace toval
