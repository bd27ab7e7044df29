#pragma once

#include <compare>
#include <string>
#include <utility>

namespace tv {

// Where in the game an advert is cached and shown. The network keeps one cached advert of each
// kind per location.
class AdLocation {
public:
    AdLocation() : name_("Default") {}
    explicit AdLocation(std::string name) : name_(std::move(name)) {}

    static AdLocation Default() { return AdLocation("Default"); }
    static AdLocation LevelComplete() { return AdLocation("Level Complete"); }

    const std::string& ToString() const { return name_; }
    friend bool operator==(const AdLocation&, const AdLocation&) = default;
    // Spelled out: the browser build's std::string has no <=> to default to.
    friend std::strong_ordering operator<=>(const AdLocation& a, const AdLocation& b) {
        return a.name_.compare(b.name_) <=> 0;
    }

private:
    std::string name_;
};

}  // namespace tv
