/*
 * Maps the sign-in status and variant to fixed names. Each switch covers every enumerator and
 * returns a view of a string literal, so the result never dangles and nothing is allocated.
 */
#include "net/HostedServiceTypes.h"

namespace net {

std::string_view ToString(AuthenticateStatus status) {
    switch (status) {
    case AuthenticateStatus::None:
        return "None";
    case AuthenticateStatus::Canceled:
        return "Canceled";
    case AuthenticateStatus::Faulted:
        return "Faulted";
    case AuthenticateStatus::Completed:
        return "Completed";
    }
    // Reached only by a number outside the enumerators, such as a cast 7, which then reads as
    // "None".
    return "None";
}

std::string_view ToString(AuthenticateVariant variant) {
    switch (variant) {
    case AuthenticateVariant::None:
        return "None";
    case AuthenticateVariant::Anonymously:
        return "Anonymously";
    case AuthenticateVariant::WithEmail:
        return "WithEmail";
    case AuthenticateVariant::WithApple:
        return "WithApple";
    case AuthenticateVariant::WithFacebook:
        return "WithFacebook";
    case AuthenticateVariant::WithGoogle:
        return "WithGoogle";
    }
    return "None";
}

} // namespace net
