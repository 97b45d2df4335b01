// The one translation unit that compiles stb's code, so that a phone build
// needs the headers only and no stb library.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "render/StbHeaders.h"
