#pragma once

#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"

#include <cmath>
#include <filesystem>
#include <string>

// A capture against the committed reference that a person read: region by region (cells of `cell`
// pixels), each region's mean colour and its share of bright (text) pixels, so that text rendering may
// differ a little between machines but nothing may move, vanish or change colour.
struct ReferencePicture {
    struct Region {
        double r = 0, g = 0, b = 0;
        // Share of pixels bright enough to be text or an edge.
        double ink = 0;
    };
    struct Result {
        bool loaded = false;
        std::string message;
        int colour_off = 0;
        int ink_off = 0;
        int inked = 0;
        std::string where;
    };

    static Region measure(const eng::Image& image, int cell, int cx, int cy) {
        Region m;
        for (int y = cy * cell; y < (cy + 1) * cell; ++y)
            for (int x = cx * cell; x < (cx + 1) * cell; ++x) {
                const eng::Image::Pixel p = image.get_pixel(x, y);
                m.r += p.r;
                m.g += p.g;
                m.b += p.b;
                m.ink += (p.r + p.g + p.b > 480) ? 1 : 0;
            }
        const double n = cell * cell;
        m.r /= n;
        m.g /= n;
        m.b /= n;
        m.ink /= n;
        return m;
    }

    // Writes the capture into the pictures folder for a person, then compares it with the reference.
    static Result compare(const eng::Image& shown, const std::string& name, int cell) {
        Result out;
        std::filesystem::create_directories(LANTRENS_PICTURES_DIR);
        shown.save_png(std::string(LANTRENS_PICTURES_DIR) + "/" + name + ".png");
        const std::string path = std::string(LANTRENS_PIXELS_REFERENCE) + "/" + name + ".png";
        std::string bytes;
        eng::Image reference;
        if (eng::Files::read_all(path, bytes) != eng::OK ||
            eng::ImageCodec::decode(bytes, reference, out.message) != eng::OK) {
            out.message = path + ": " + out.message;
            return out;
        }
        if (reference.get_width() != shown.get_width() || reference.get_height() != shown.get_height()) {
            out.message = path + ": another size";
            return out;
        }
        out.loaded = true;
        for (int cy = 0; cy < shown.get_height() / cell; ++cy)
            for (int cx = 0; cx < shown.get_width() / cell; ++cx) {
                const Region a = measure(shown, cell, cx, cy), b = measure(reference, cell, cx, cy);
                const bool colour =
                    std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12;
                // Text moved by a pixel changes a region's ink a little; text missing changes it a lot.
                const bool ink = std::abs(a.ink - b.ink) > 0.04 + 0.25 * b.ink;
                out.colour_off += colour;
                out.ink_off += ink;
                out.inked += b.ink > 0.02;
                if ((colour || ink) && out.where.size() < 400)
                    out.where += " (" + std::to_string(cx * cell) + "," + std::to_string(cy * cell) + ")";
            }
        return out;
    }
};
