/*
 * Makes a stream by probing: a temporary decoder opens the bytes and decodes one frame, and only
 * if both succeed are the picture and the decoder's properties stored. Loading by path reads the
 * file and ends in the same probe, as does the callback given to the resource loader.
 */
#include "engine/video/VideoStream.h"

#include "engine/io/Files.h"
#include "engine/res/FileResourceLoader.h"
#include "engine/res/ResourceLoader.h"
#include "engine/video/VideoDecoder.h"

namespace eng {

std::shared_ptr<VideoStream> VideoStream::from_bytes(std::string bytes, const std::string& name,
                                                     std::string& message) {
    auto stream = std::make_shared<VideoStream>();
    // Moved into one shared, immutable string, which the stream and the decoder can both hold
    // without a second copy of the file.
    stream->bytes_ = std::make_shared<const std::string>(std::move(bytes));
    stream->name_ = name;
    VideoDecoder decoder;
    if (decoder.open(stream->bytes_, name, message) != OK)
        return nullptr;
    auto first = std::make_shared<Image>();
    double time = 0.0;
    std::string end;
    if (decoder.next_frame(*first, time, end) != OK) {
        // The decoder's own reason wins. Otherwise the name "a.ogv" gives "a.ogv: no frame
        // decodes", and an empty name gives just "no frame decodes".
        message = end.empty() ? (name.empty() ? "" : name + ": ") + "no frame decodes" : end;
        return nullptr;
    }
    stream->first_frame_ = std::move(first);
    stream->width_ = decoder.get_width();
    stream->height_ = decoder.get_height();
    stream->frame_rate_ = decoder.get_frame_rate();
    stream->duration_ = decoder.get_duration();
    stream->codec_ = decoder.get_codec_name();
    return stream;
}

std::shared_ptr<VideoStream> VideoStream::load(const std::string& path, std::string& message) {
    std::string bytes;
    if (Error e = Files::read_all(path, bytes); e != OK) {
        message = path + ": cannot read (" + error_name(e) + ")";
        return nullptr;
    }
    auto stream = from_bytes(std::move(bytes), path, message);
    if (stream)
        stream->set_path(path);
    return stream;
}

void VideoStream::register_formats(ResourceLoader& loader) {
    for (const char* ext : {"ogv", "webm", "mkv", "mp4"})
        loader.add_file_format(ext,
                               [](std::string&& bytes, std::shared_ptr<Resource>& out, std::string& why) {
                                   // With an empty name the reason carries no prefix, and get_name
                                   // falls back to the resource path.
                                   out = from_bytes(std::move(bytes), "", why);
                                   return out ? OK : ERR_FILE_CORRUPT;
                               });
}

} // namespace eng
