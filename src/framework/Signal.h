#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tabbyvale {
// A call that goes up the library graph: the emitter knows only the signal, each receiver
// connects itself. Receivers run in the order they connected; a receiver may connect or
// disconnect others while the signal runs (the change counts from the next emit).
template <class... Args>
class Signal {
    struct Receiver {
        uint64_t id;
        std::function<void(Args...)> call;
    };
    struct Receivers {
        std::vector<Receiver> list;
        uint64_t lastId = 0;
    };

public:
    // Disconnects when destroyed; keep it as long as the receiver lives. Outliving the signal
    // is harmless (static receivers at exit).
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&&) noexcept = default;
        Connection& operator=(Connection&& anOther) noexcept {
            if (this != &anOther) {
                Disconnect();
                pReceivers = std::move(anOther.pReceivers);
                pId = anOther.pId;
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Disconnect(); }

        bool connected() const { return !pReceivers.expired(); }
        void Disconnect() {
            if (const std::shared_ptr<Receivers> tReceivers = pReceivers.lock()) {
                std::erase_if(tReceivers->list,
                              [this](const Receiver& tReceiver) { return tReceiver.id == pId; });
            }
            pReceivers.reset();
        }

    private:
        friend class Signal;
        Connection(std::weak_ptr<Receivers> aReceivers, uint64_t anId)
            : pReceivers(std::move(aReceivers)), pId(anId) {}

        std::weak_ptr<Receivers> pReceivers;
        uint64_t pId = 0;
    };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Taking a fresh signal's place drops every receiver: their connections read as
    // disconnected (the game state's reset).
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    [[nodiscard]] Connection Connect(std::function<void(Args...)> aReceiver) {
        const uint64_t tId = ++pReceivers->lastId;
        pReceivers->list.push_back({tId, std::move(aReceiver)});
        return Connection(pReceivers, tId);
    }

    void Emit(Args... someArgs) const {
        // A copy: a receiver may change the list while it runs.
        const std::vector<Receiver> tReceivers = pReceivers->list;
        for (const Receiver& tReceiver : tReceivers) tReceiver.call(someArgs...);
    }

    bool HasReceivers() const { return !pReceivers->list.empty(); }

private:
    std::shared_ptr<Receivers> pReceivers = std::make_shared<Receivers>();
};
}  // namespace tabbyvale
