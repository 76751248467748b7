#pragma once

#include <functional>
#include <memory>

namespace tulka {

class Dataset;

// The window that lists the accounting inconsistencies of a refused on-line posting.
// It lives with the receiving windows; the error dialog only knows this face of it and
// creates it through the factory the module registers when it is loaded.
class InconsistencyReview
{
public:
    virtual ~InconsistencyReview() = default;
    // Its list of inconsistencies (Q_Inconsistencia).
    virtual Dataset& inconsistencies() = 0;
    // Shows the window modally and returns when the user closes it.
    virtual void showModal() = 0;
};

using InconsistencyReviewFactory = std::function<std::unique_ptr<InconsistencyReview>()>;

// Registered once at load; an empty factory unregisters.
void setInconsistencyReviewFactory(InconsistencyReviewFactory factory);
// A new review window; throws when no factory is registered.
std::unique_ptr<InconsistencyReview> createInconsistencyReview();

} // namespace tulka
