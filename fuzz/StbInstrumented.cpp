// The image and font decoders compiled here, with the fuzzers' instrumentation, so a fault inside
// them is caught where it happens; these definitions take the place of the system library's.
#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_image.h>
#include <stb_truetype.h>
