#pragma once
// Templates by name, loaded from <directory>/<Name>.json on first use and kept for the run.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/scene/Template.h"

namespace engine {

class DataTemplate;

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::string directory = "data/templates");
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    /// The template, parsed and checked whole on first use (by building it once, unseen); fails naming
    /// the file and the fault. A failure is remembered, so each broken template is reported the same way.
    /// The asset lives as long as the library.
    Result<const TemplateAsset*> Load(std::string_view name);
    /// As Load, logging the error and returning null.
    const TemplateAsset* Find(std::string_view name);

    std::string FileOf(std::string_view name) const { return _directory + "/" + std::string(name) + ".json"; }
    const std::string& Directory() const { return _directory; }

private:
    Status Check(const DataTemplate& asset);

    std::string _directory;
    std::map<std::string, std::unique_ptr<DataTemplate>, std::less<>> _loaded;
    std::map<std::string, std::string, std::less<>> _failed;
};

}  // namespace engine
