// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding: report it and abort so the fuzzer keeps
// the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #condition, __FILE__,           \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// True only for text of exactly 32 characters, each 0-9 or uppercase A-F, the shape every encoded
// settings image must have. Lowercase a-f is refused, so an image that encoded in lowercase would
// fail the check.
inline bool isUpperHexImage(const QString &text)
{
    // The length test comes first, so empty text returns false and the loop never scans more than
    // 32 characters.
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}
