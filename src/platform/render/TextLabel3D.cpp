/*
 * Registers the label for drawing when it wakes, and lets its binding write localised strings into
 * `text`.
 */
#include "platform/render/TextLabel3D.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"

void TextLabel3D::Awake() { Engine::current().Service<RenderWorld>().Register(this); }

void TextLabel3D::BindLocalized(std::shared_ptr<LocalizedString> s) {
    _binding.Bind(std::move(s), [this](const std::string& t) { text = t; });
}
