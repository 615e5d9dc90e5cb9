/*
 * Models the photo strip as three booleans and works out which frame a divider click opens, so
 * that a strip with one open frame keeps exactly one open.
 */
#include "editor/photos/Striscia_Foto.h"

#include <cstddef>

namespace edita {

FrameAperti DopoDivisore(const FrameAperti &aperti, int d)
{
    if (d < 0 || d > 1)
        return aperti;
    FrameAperti dopo = aperti;
    const size_t a = size_t(d), b = size_t(d) + 1;
    if (aperti[a]) {
        dopo[a] = false;
        dopo[b] = true;
    } else if (aperti[b]) {
        dopo[a] = true;
        dopo[b] = false;
    } else if (d == 0) {
        // Neither frame beside the divider is open: the third one is.
        dopo[0] = true;
        dopo[2] = false;
    } else {
        dopo[0] = false;
        dopo[2] = true;
    }
    return dopo;
}

int DivisorePerAprire(const FrameAperti &aperti, int k)
{
    if (k < 0 || k > 2 || aperti[size_t(k)])
        return -1;
    if (k == 0)
        return 0;
    if (k == 2)
        return 1;
    // For the middle frame, divider 0 takes over from frame 1 and divider 1 from frame 3.
    return aperti[0] ? 0 : 1;
}

} // namespace edita
