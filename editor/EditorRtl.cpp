/*
 * Keeps one process-wide Mersenne Twister, default-seeded until Randomize is called, and a
 * formatter that walks the format string once and takes the arguments in order.
 */
#include "EditorRtl.h"

#include <chrono>
#include <random>
#include <vector>

#include "Exceptions.h"

namespace {

std::mt19937& Generator() {
    // Built on first use with its default seed, so the draws repeat from run to run unless
    // Randomize is called.
    static std::mt19937 generator;
    return generator;
}

}  // namespace

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Both 32-bit halves of the 64-bit tick count feed the seed.
    std::seed_seq seed{uint32_t(ticks), uint32_t(uint64_t(ticks) >> 32)};
    Generator().seed(seed);
}

int32_t Random(int32_t Range) {
    if (Range <= 0) return 0;
    // Range 6 draws from 0 to 5 inclusive.
    return std::uniform_int_distribution<int32_t>(0, Range - 1)(Generator());
}

QString Format(const QString& Format, std::initializer_list<TVarRec> Args) {
    const std::vector<TVarRec> args(Args);
    const auto invalid = [&Format] {
        return EConvertError("Format '" + Format.toStdString() + "' invalid or incompatible with argument");
    };
    QString out;
    size_t next = 0;
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // A % at the very end raises; the letter after it is matched case-insensitively, so %S and
        // %D work too.
        if (++i >= Format.size()) throw invalid();
        const QChar d = Format[i].toLower();
        if (d == '%') {
            out += '%';
        } else if (d == 's' || d == 'd') {
            if (next >= args.size()) throw invalid();
            const TVarRec& a = args[next++];
            if (d == 's' && std::holds_alternative<QString>(a)) out += std::get<QString>(a);
            else if (d == 'd' && std::holds_alternative<int32_t>(a)) out += QString::number(std::get<int32_t>(a));
            else throw invalid();
        } else {
            throw invalid();
        }
    }
    return out;
}
