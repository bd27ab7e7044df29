/*
 * Maps each advert error code to a fixed name, with one switch per enum. The views point at string
 * literals, so they stay valid for the whole run and nobody has to free them.
 */
#include "platform/ads/AdErrors.h"

namespace tv {

std::string_view ToString(AdImpressionError anError) {
    switch (anError) {
        case AdImpressionError::Internal:
            return "Internal";
        case AdImpressionError::InternetUnavailable:
            return "InternetUnavailable";
        case AdImpressionError::NetworkFailure:
            return "NetworkFailure";
        case AdImpressionError::NoAdFound:
            return "NoAdFound";
        case AdImpressionError::TooManyConnections:
            return "TooManyConnections";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

std::string_view ToString(AdClickError anError) {
    switch (anError) {
        case AdClickError::UriInvalid:
            return "UriInvalid";
        case AdClickError::UriUnrecognized:
            return "UriUnrecognized";
        case AdClickError::AgeGateFailure:
            return "AgeGateFailure";
        case AdClickError::Internal:
            return "Internal";
    }
    return "Unknown";
}

}  // namespace tv
