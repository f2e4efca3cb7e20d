// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "protocol/SettingsFrames.h"
#include "protocol/SettingsImage.h"
#include "tests/support/FakeSettingsPanel.h"
#include "tests/support/RecordingSink.h"

#include <cstdint>

// A response the read would apply never troubles the user with a message
// and always leaves a well-formed image behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray response(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool valid = SettingsFrames::isValidForReading(response);
    const bool sound = SettingsFrames::isSoundForApplying(response);
    // Anything judged fit to apply must also pass the reading check.
    FUZZ_CHECK(!sound || valid);
    // The extractors clip to the bytes present, so short input gives short or empty text rather
    // than reading past the end.
    FUZZ_CHECK(SettingsFrames::firmwareText(response).size() <= 2);
    FUZZ_CHECK(SettingsFrames::imageText(response).size() <= 32);
    const QByteArray frame = SettingsFrames::buildWriteFrame(SettingsFrames::imageText(response));
    // A confirmation needs the whole echo: '>' plus two firmware characters plus 32 image
    // characters is 35 bytes.
    if (SettingsFrames::isWriteConfirmed(frame, response))
        FUZZ_CHECK(response.size() >= 35);
    // Only responses that the read would apply go on to a panel.
    if (!sound)
        return 0;
    FakeSettingsPanel panel;
    RecordingSink sink;
    SettingsImage::apply(QString::fromLatin1(SettingsFrames::imageText(response)), panel, sink);
    // apply must silently accept every image that isSoundForApplying passes. That includes images
    // whose timeout byte is ignored because the timeout tone is off.
    FUZZ_CHECK(sink.messages.isEmpty());
    FUZZ_CHECK(isUpperHexImage(SettingsImage::gather(panel).encode()));
    return 0;
}
