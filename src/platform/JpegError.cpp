// libjpeg's error handling for the JPEG coder: errors and warnings jump back to the caller instead of exiting.
#include "platform/JpegError.h"

#include <jerror.h>

static void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (level -1) about the picture's data mean a damaged file; those about side data the game does not
// use (an unknown JFIF version) do not. Trace messages are ignored.
static void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code != JWRN_JFIF_MAJOR)
        jumpBack(cinfo);
}

static void noOutput(j_common_ptr) {}

jpeg_error_mgr* installJpegErrors(JpegErrorManager& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.emit_message = onMessage;
    errors.base.output_message = noOutput;
    return &errors.base;
}
