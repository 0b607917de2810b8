/*
 * Decodes an embedded resource's bytes into an image, raising an exception when they do not
 * decode.
 */
#include "Art.h"

#include "Exceptions.h"
#include "Resources.h"

QImage LoadArt(const char* Name) {
    TResourceStream stream(Name);
    QImage image;
    if (!image.loadFromData(stream.Memory(), int(stream.Size()))) throw Exception("Loading bitmap failed.");
    return image;
}
