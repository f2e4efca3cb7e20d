#pragma once

// trseq-cli's exit statuses, as its --help and manual page list them.
namespace ExitCode {

inline constexpr int Success = 0;
inline constexpr int Other = 1; // also: diff found differences
inline constexpr int BadUsageOrFile = 2;
inline constexpr int PortWillNotOpen = 3;
inline constexpr int NoSoundAnswer = 4;
inline constexpr int WriteNotConfirmed = 5;
// Ended by SIGINT (130) or SIGTERM (143), as a shell reports it.
inline constexpr int interruptedBy(int signal)
{
    return 128 + signal;
}

} // namespace ExitCode
