#pragma once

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
    friend auto operator<=>(const AdLocation&, const AdLocation&) = default;

private:
    std::string name_;
};

}  // namespace tv
