#pragma once
// Keeps a subscription alive; destroying or resetting it unsubscribes. The
// publisher holds only a weak share, so either side may go first.
#include <memory>
#include <utility>

namespace adnet {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> token) : token_(std::move(token)) {}

    void reset() { token_.reset(); }
    explicit operator bool() const { return static_cast<bool>(token_); }

private:
    std::shared_ptr<void> token_;
};

} // namespace adnet
