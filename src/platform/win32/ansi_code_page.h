// The character model of the system's ANSI code page.
#pragma once

namespace zanfo {

// Makes the lead bytes of the ANSI code page (GetACP) the ones IsLeadByte
// answers from, asking GetCPInfo for code pages without ranges of their own.
// Called once at start-up, before any text is handled.
void UseAnsiCodePage() noexcept;

}  // namespace zanfo
