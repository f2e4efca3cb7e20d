// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "protocol/SettingsFrames.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray image(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray frame = SettingsFrames::buildWriteFrame(image);
    // Whatever the image length, even zero, the frame adds five bytes: a leading 'U', two checksum
    // characters and CR LF.
    FUZZ_CHECK(frame.size() == image.size() + 5);
    FUZZ_CHECK(frame.startsWith('U') && frame.endsWith("\r\n"));
    const QByteArray sum = SettingsFrames::frameChecksum(image);
    // The checksum sits right after the 'U' and the image, at offset image.size() + 1. It is two
    // uppercase hex digits even for empty or non-hex input.
    FUZZ_CHECK(sum.size() == 2 && frame.mid(image.size() + 1, 2) == sum);
    for (const char c : sum)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    // Only a 32-byte image fits the layout of a device answer ('>', two firmware characters,
    // image, CR LF), so only then must the echo confirm the write.
    if (image.size() == 32)
        FUZZ_CHECK(SettingsFrames::isWriteConfirmed(frame, ">31" + image + "\r\n"));
    return 0;
}
