// libjpeg's error handling for the JPEG coder: errors and warnings jump back to the caller instead of exiting.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
};

// Makes every error and every warning about damaged picture data longjmp to `errors.jump`, silently.
jpeg_error_mgr* installJpegErrors(JpegErrorManager& errors);
