/*
 * Holds a single replaceable factory and builds review windows through it, so the caller receives
 * either a window it owns, never null, or a std::runtime_error.
 */
#include "InconsistencyReview.h"

#include <stdexcept>

namespace tulka {

namespace {
InconsistencyReviewFactory& factorySlot()
{
    static InconsistencyReviewFactory factory;
    return factory;
}
} // namespace

void setInconsistencyReviewFactory(InconsistencyReviewFactory factory)
{
    factorySlot() = std::move(factory);
}

std::unique_ptr<InconsistencyReview> createInconsistencyReview()
{
    const auto& factory = factorySlot();
    // An empty std::function would throw bad_function_call when called; this gives a readable
    // reason instead.
    if (!factory)
        throw std::runtime_error("The accounting inconsistency window is not registered");
    auto review = factory();
    if (!review)
        throw std::runtime_error("The accounting inconsistency window could not be created");
    return review;
}

} // namespace tulka
