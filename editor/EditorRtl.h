// The few runtime routines only the editor uses: the process-wide random generator and printf-like
// formatting of mixed arguments.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

// Seeds the generator from the high-resolution clock.
void Randomize();
// A uniform draw from 0 to Range - 1; 0 when Range <= 0.
int32_t Random(int32_t Range);

// One format argument: a text or an integer.
using TVarRec = std::variant<QString, int32_t>;

// Formats Format with Args: %s takes a text, %d an integer, %% is a percent sign.
// Raises EConvertError "Format '<Format>' invalid or incompatible with argument" for a directive
// without a matching argument or of another kind.
QString Format(const QString& Format, std::initializer_list<TVarRec> Args);
