#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

class GameObject;

// A named builder for a fresh object hierarchy (a prefab). The data it builds
// from is captured by the builder. An empty template instantiates nothing.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build)
        : _data(std::make_shared<Data>(Data{std::move(name), std::move(build)})) {}

    explicit operator bool() const { return static_cast<bool>(_data); }
    const std::string& name() const {
        static const std::string empty;
        return _data ? _data->name : empty;
    }
    bool operator==(const Template& o) const { return _data == o._data; }

    // Fills `root` (already created, named after the template) with the template's content.
    void Build(GameObject& root) const {
        if (_data && _data->build) _data->build(root);
    }

private:
    struct Data {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Data> _data;
};
