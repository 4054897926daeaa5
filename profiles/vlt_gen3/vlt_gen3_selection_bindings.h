#pragma once
// List controls over the speaker-setup selections of a generation-3
// context: a binding writes the context's field itself, so a pick in the list
// changes the context and a changed field moves the list's selection.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/type_erased_binding.h"
#include "profiles/vlt_gen3/vlt_gen3_selections.h"

namespace zov::gen3_priv {

template <class E> using selection_binding = basic_ranged_type_erased_binding<E>;

// The label of each choice, in order; a value beyond the labels throws
// std::out_of_range "invalid array<T, N> subscript".
template <class E, std::size_t N>
std::vector<std::string> labels_for_choices(const std::vector<E>& choices,
                                            const std::array<const char*, N>& labels) {
    std::vector<std::string> out;
    out.reserve(choices.size());
    for (const E choice : choices) {
        const auto i = static_cast<std::size_t>(choice);
        if (static_cast<int32_t>(choice) < 0 || i >= N)
            throw std::out_of_range("invalid array<T, N> subscript");
        out.emplace_back(labels[i]);
    }
    return out;
}

// Choices first to last inclusive.
template <class E> std::vector<E> choice_range(E first, E last) {
    std::vector<E> out;
    for (auto v = static_cast<int32_t>(first); v <= static_cast<int32_t>(last); ++v)
        out.push_back(static_cast<E>(v));
    return out;
}

// Over an explicit choice list (the lower height layers).
template <class E, std::size_t N>
std::unique_ptr<selection_binding<E>> make_selection_binding(std::string caption,
                                                             const std::array<const char*, N>& labels,
                                                             E* target, std::vector<E> choices) {
    auto names = labels_for_choices(choices, labels);
    return std::make_unique<selection_binding<E>>(std::move(caption), target, std::move(choices),
                                                  std::move(names), true);
}

// Over every labelled value.
template <class E, std::size_t N>
std::unique_ptr<selection_binding<E>>
make_selection_binding(std::string caption, const std::array<const char*, N>& labels, E* target) {
    return make_selection_binding(std::move(caption), labels, target,
                                  choice_range(static_cast<E>(0), static_cast<E>(N - 1)));
}

// The subwoofer count from first to last.
template <std::size_t N>
std::unique_ptr<selection_binding<SubwoofersCount>>
make_count_binding(std::string caption, const std::array<const char*, N>& labels, SubwoofersCount first,
                   SubwoofersCount last, SubwoofersCount* target) {
    return make_selection_binding(std::move(caption), labels, target, choice_range(first, last));
}

// The general selection of E over its field, captioned and labelled by its traits.
template <class E> std::unique_ptr<selection_binding<E>> make_selection_binding(E* target) {
    return make_selection_binding(selection_traits<E>::caption, selection_traits<E>::labels, target);
}

// Restricts the lower height layer to the choices the upper one leaves: a
// kept value stays, else the last choice ("Off"); the lower list is
// available only with more than one choice. Both bindings must live as long
// as the handler.
template <class Upper, class Lower, class Choices>
void chain_heights(selection_binding<Upper>& upper, selection_binding<Lower>& lower, Choices choices_for) {
    upper.value.add_handler([&lower, choices_for](Upper value) {
        std::vector<Lower> list = choices_for(value);
        if (list == lower.choices.get())
            return;
        Lower kept = lower.value.get();
        if (std::find(list.begin(), list.end(), kept) == list.end())
            kept = list.back(); // "Off"
        lower.enabled.set(list.size() > 1);
        std::vector<std::string> labels = labels_for_choices(list, selection_traits<Lower>::labels);
        lower.choices.assign(std::move(list));
        lower.labels.assign(std::move(labels));
        // Announced even when unchanged, so the next layer and the speaker lists follow.
        lower.value.assign(kept);
    });
}

} // namespace zov::gen3_priv
