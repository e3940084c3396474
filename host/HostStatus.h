#pragma once

#include "shell/ComInterfaces.h"

#include <QString>

// Status codes of the component model that only the host gives (the published model's
// values); the editor never sees them except as answers.
constexpr HRESULT CONNECT_E_NOCONNECTION = HRESULT(0x80040200u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = HRESULT(0x80040202u);

// "S_OK", "0x80000008 E_FAIL", "0x00000005": how answers read in the host's lines.
QString statusText(HRESULT status);

bool sameIdentifier(const CFUUIDBytes& a, const CFUUIDBytes& b);

// The text of a string the editor handed over, which the receiver frees; empty for none.
QString takeOleString(LPOLESTR text);
