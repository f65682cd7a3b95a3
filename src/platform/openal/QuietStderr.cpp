/*
 * Swaps descriptor 2 for /dev/null and later restores the saved duplicate, flushing stderr before
 * each swap so buffered text goes where it was written for.
 */
#include "platform/openal/QuietStderr.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;  // nothing to swap in: the libraries may speak
    _saved = dup(STDERR_FILENO);
    if (_saved >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
}
