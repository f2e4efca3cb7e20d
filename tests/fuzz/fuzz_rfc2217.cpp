// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"
#include "transfer/line/Rfc2217Codec.h"

#include <cstdint>

// Whatever a server sends, split wherever the network splits it: the data
// and the replies are the same as for the whole, the data never longer than
// what came in, and nothing breaks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype cut = stream.isEmpty() ? 0 : data[0] % (stream.size() + 1);

    Rfc2217Codec whole(2400);
    const QByteArray wholeData = whole.decode(stream);
    const QByteArray wholeReplies = whole.takeReplies();

    Rfc2217Codec pieces(2400);
    QByteArray pieceData = pieces.decode(stream.left(cut));
    QByteArray pieceReplies = pieces.takeReplies();
    pieceData += pieces.decode(stream.mid(cut));
    pieceReplies += pieces.takeReplies();

    FUZZ_CHECK(pieceData == wholeData);
    FUZZ_CHECK(pieceReplies == wholeReplies);
    FUZZ_CHECK(pieces.confirmedBaud() == whole.confirmedBaud());
    FUZZ_CHECK(wholeData.size() <= stream.size());
    // Every reply is one three-byte answer to one three-byte question.
    FUZZ_CHECK(wholeReplies.size() % 3 == 0 && wholeReplies.size() <= stream.size());
    FUZZ_CHECK(Rfc2217Codec(2400).decode(Rfc2217Codec::encodeData(wholeData)) == wholeData);
    return 0;
}
