#pragma once
// ScopedUmask: sets the process's file-creation mask for one scope, so tests of file and folder
// modes do not depend on the mask they were started with. Restores the previous mask.

#include <sys/stat.h>
#include <sys/types.h>

namespace testing_support {

class ScopedUmask {
public:
    explicit ScopedUmask(::mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    ::mode_t m_previous;
};

} // namespace testing_support
