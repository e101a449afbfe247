// A two-colour picture in the kitty graphics protocol: raw RGB pixels,
// zlib-compressed, base64 in chunks of 4096 bytes. The terminal is asked not
// to answer, so that nothing arrives as keys while the picture is shown.
#pragma once
#include <string>

#include "platform/page/page_fit.h"

namespace platform {

// The one image id the page uses; showing it again replaces it.
constexpr int KITTY_PAGE_IMAGE_ID = 6200;
constexpr size_t KITTY_CHUNK_BYTES = 4096;

// Appends the commands that transmit picture and place it at the cursor
// (black and white pixels both sent; the cursor does not move).
void encode_kitty(const Bitmap& picture, std::string& out);

// Appends the command that deletes the page's image and frees its data.
void encode_kitty_delete(std::string& out);

}  // namespace platform
