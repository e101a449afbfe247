// A grey picture in the kitty graphics protocol: raw RGB pixels,
// zlib-compressed, base64 in chunks of 4096 bytes. The terminal is asked not
// to answer, so that nothing arrives as keys while the picture is shown.
#pragma once
#include <string>

#include "platform/page/page_grey.h"

namespace platform {

// The one image id the page uses; showing it again replaces it.
constexpr int KITTY_PAGE_IMAGE_ID = 6200;
constexpr size_t KITTY_CHUNK_BYTES = 4096;

// The greys a picture for kitty may use: all of an RGB byte.
constexpr int KITTY_GREYS = 256;

// Appends the commands that transmit picture and place it at the cursor
// (every pixel sent, black too; the cursor does not move).
void encode_kitty(const GreyPicture& picture, std::string& out);

// Appends the command that deletes the page's image and frees its data.
void encode_kitty_delete(std::string& out);

}  // namespace platform
