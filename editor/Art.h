// Window artwork: plain PNG pictures embedded under their resource names.
#pragma once

#include <QImage>

// The picture of embedded resource Name. Raises EResNotFound "Resource <Name> not found" when
// there is none, and Exception "Loading bitmap failed." when it does not decode.
QImage LoadArt(const char* Name);
