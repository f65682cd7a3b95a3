/*
 * Moves the subscription between strings, dropping the old listener before the source is replaced;
 * binding null just unbinds.
 */
#include "platform/render/LocalizedTextBinding.hpp"

void LocalizedTextBinding::Bind(std::shared_ptr<LocalizedString> source, Setter setter) {
    Unbind();
    _source = std::move(source);
    if (_source) _listener = _source->Subscribe(std::move(setter));
}

void LocalizedTextBinding::Unbind() {
    if (_source) _source->Unsubscribe(_listener);
    _source.reset();
    _listener = 0;
}
