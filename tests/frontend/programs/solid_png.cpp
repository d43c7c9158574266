/*
 * Writes a square 8-bit RGB PNG with libpng at compression level 1, repeating one row whose every
 * byte is the grey value, so every channel of every pixel equals it.
 */
#include "solid_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

void write_solid_png(const boost::filesystem::path& path, unsigned size, unsigned char grey)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT returns from this void function when the file cannot be opened.
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::vector<png_byte> row(size * 3, grey);
    for (unsigned y = 0; y < size; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}
