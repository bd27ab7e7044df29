#pragma once

#include <string_view>

namespace tv {

// Why an advert could not be loaded or shown.
enum class AdImpressionError {
    Internal,
    InternetUnavailable,
    NetworkFailure,
    NoAdFound,
    TooManyConnections
};

// Why a click on an advert could not be recorded.
enum class AdClickError { UriInvalid, UriUnrecognized, AgeGateFailure, Internal };

// The user's answer about the use of personal data.
enum class AdConsent { NoBehavioral, YesBehavioral };

std::string_view ToString(AdImpressionError anError);
std::string_view ToString(AdClickError anError);

}  // namespace tv
