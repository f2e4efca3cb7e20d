// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "protocol/HexToBits.h"
#include "tests/support/RecordingSink.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // UTF-8 decoding lets fuzzed bytes reach non-ASCII characters and NUL as well as plain ASCII.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    RecordingSink sink;
    const QString bits = HexToBits(text, sink);
    // Conversion stops at the first bad character, so at most one message is recorded however many
    // characters are bad.
    FUZZ_CHECK(sink.messages.size() <= 1);
    // On success each character gives four bits, so "aF3" gives 12 bits; on failure the result is
    // empty.
    if (sink.messages.isEmpty())
        FUZZ_CHECK(bits.size() == 4 * text.toUpper().size());
    else
        FUZZ_CHECK(bits.isEmpty());
    for (const QChar c : bits)
        FUZZ_CHECK(c == QLatin1Char('0') || c == QLatin1Char('1'));
    return 0;
}
