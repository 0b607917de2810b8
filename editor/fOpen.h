// Opening an address or path with the system's open command.
#pragma once

#include <QString>

class TMisc {
public:
    TMisc() = delete;

    // Starts the system's open command for sCommand and returns at once: the opener runs on its
    // own, with sCommand as its one argument and no shell in between. Whether it starts or what
    // it does then is not reported.
    static void Open(const QString& sCommand);

    // The program Open starts; tests point it elsewhere.
    static QString OpenCommand;
};
