#pragma once
// Whether this build runs under the address sanitizer. Memory kept for reuse (object slabs,
// routine blocks, event pack arrays) goes straight back to the system in such builds, so the
// sanitizer still reports a use after the end instead of the use landing in recycled memory.

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif
#else
inline constexpr bool kAddressSanitized = false;
#endif

} // namespace engine
