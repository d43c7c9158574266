/*
 * Finds the primary display's size, first from XRandR's primary output and the current mode of its
 * CRTC, then from the default screen's dimensions; the overload without arguments opens and closes
 * its own display connection.
 */
#include "os/x11/screen.h"

#include <X11/extensions/Xrandr.h>

#include <memory>

namespace os {
namespace {

// The size of the primary output's current mode, or 0 x 0 when XRandR (1.3
// or later) names no primary output with a mode.
video_mode primary_output_size(Display* display)
{
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    // A 1.x version below 1.3 is refused, since the primary-output request came with 1.3.
    if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor)
        || (major == 1 && minor < 3))
        return {0, 0};

    const Window root = DefaultRootWindow(display);
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary == None)
        return {0, 0};
    const std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> resources(
        XRRGetScreenResourcesCurrent(display, root), XRRFreeScreenResources);
    if (!resources)
        return {0, 0};
    const std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)> output(
        XRRGetOutputInfo(display, resources.get(), primary), XRRFreeOutputInfo);
    // An output with no CRTC is not driving a mode, so there is no size to measure.
    if (!output || output->crtc == None)
        return {0, 0};
    const std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)> crtc(
        XRRGetCrtcInfo(display, resources.get(), output->crtc), XRRFreeCrtcInfo);
    if (!crtc)
        return {0, 0};
    return {crtc->width, crtc->height};
}

} // namespace

video_mode get_primary_screen_resolution(display_handle display)
{
    if (!display)
        return {0, 0};
    const video_mode primary = primary_output_size(display);
    // A zero in either dimension means XRandR gave no answer, so the core screen size is used.
    if (primary.first != 0 && primary.second != 0)
        return primary;
    const int screen = DefaultScreen(display);
    return {static_cast<std::uint32_t>(DisplayWidth(display, screen)),
            static_cast<std::uint32_t>(DisplayHeight(display, screen))};
}

video_mode get_primary_screen_resolution()
{
    // The deleter closes the connection on return; a null display from XOpenDisplay is caught by
    // the other overload's null check and gives 0 x 0.
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), XCloseDisplay);
    return get_primary_screen_resolution(display.get());
}

} // namespace os
