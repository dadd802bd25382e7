#pragma once

#include "engine/res/Resource.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

// A scene: a named factory of a node subtree together with the files that subtree needs, already loaded.
// Loading it (on any thread) reads the files; instantiate() builds the nodes and belongs to the main
// thread, like every node.
class PackedScene : public Resource {
public:
    using Factory = std::function<std::unique_ptr<Node>(const PackedScene&)>;
    struct File {
        std::string path; // as the scene names it
        std::shared_ptr<Resource> resource;
    };

    PackedScene(std::string factory_name, Factory factory, std::vector<File> files);
    const char* get_resource_type() const override { return "PackedScene"; }

    // A new subtree; nullptr (and a console line) when the factory gives none.
    std::unique_ptr<Node> instantiate() const;
    const std::string& get_factory_name() const { return factory_name_; }
    const std::vector<File>& get_files() const { return files_; }
    // A needed file by the path the scene names it with; nullptr when the scene has no such file.
    std::shared_ptr<Resource> get_file(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> get_file_as(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(get_file(path));
    }

private:
    std::string factory_name_;
    Factory factory_;
    std::vector<File> files_;
};

} // namespace eng
