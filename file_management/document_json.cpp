/*
 * Turns a document into JSON and back, and writes it out through write_json_file. Writing produces
 * a single form, while reading tells older forms apart by which keys are present. A read first
 * installs the profile of the document's model, because the map readers that follow resolve their
 * names through it, and then fills the rest. Later steps lean on earlier ones: missing profile
 * names and the older progress are derived from the enabled profiles.
 */
#include "file_management/document_json.h"

#include <stdexcept>

#include "core/curve.h"
#include "device/profile/name_json.h"
#include "device/profile/target_profile_manager.h"
#include "file_management/json_file.h"
#include "file_management/map_json.h"
#include "file_management/recent_file_entry.h"
#include "file_management/record_json.h"

namespace zov {

namespace {

// Limits only the names derived for files without "profile_names"; names read from a file are not
// shortened here.
constexpr std::size_t max_profile_name_length = 8;

// The measurement context is written by the model's profile, so metadata of an unregistered model
// cannot be converted at all.
nlohmann::json metadata_to_json(const measurement_metadata& metadata) {
    const target_profile* profile = target_profile_manager::lookup(metadata.model_name);
    if (profile == nullptr)
        throw std::runtime_error("Invalid/Unsupported model");
    // The date is held in ticks and stored in milliseconds, which read_metadata_rest turns back:
    // 50000 ticks are stored as 5.
    nlohmann::json j{{"mic_eq_range", mic_range_to_json(metadata.mic_eq_range)},
                     {"measurement_date", metadata.measurement_date / 10000},
                     {"model_name", metadata.model_name}};
    // The key is written even without a context, as null, because the reader requires it.
    j["measurement_context"] = metadata.measurement_context
                                   ? profile->save_measurement_context(*metadata.measurement_context)
                                   : nullptr;
    return j;
}

// Finds the model's profile and installs it, so that every later name of the
// document resolves through it.
const target_profile& install_model(const nlohmann::json& model, measurement_metadata& metadata) {
    const target_profile* profile = target_profile_manager::lookup(model.get<std::string>());
    if (profile == nullptr)
        throw std::invalid_argument("error: target profile lookup failed");
    set_installed_serializer(profile);
    // The metadata takes the profile's own id rather than the text from the file; metadata_to_json
    // looks the profile up by it on a later save.
    metadata.model_name = std::string(profile->model_id());
    return *profile;
}

// Shared by both document forms, whose metadata differ only in where they are nested. Either key
// missing throws.
void read_metadata_rest(const nlohmann::json& j, const target_profile& profile,
                        measurement_metadata& metadata) {
    metadata.measurement_date = ticks_from_json_milliseconds(j.at("measurement_date"));
    metadata.measurement_context = profile.load_measurement_context(j.at("measurement_context"));
}

nlohmann::json mapping_to_json(const speaker_mapping& mapping) {
    return {{"profile_enables", map_to_json(mapping.profile_enables)},
            {"profile_names", map_to_json(mapping.profile_names)},
            {"source_measurements", map_to_json(mapping.source_measurements)},
            {"spkr_enables", map_to_json(mapping.spkr_enables)}};
}

void mapping_from_json(const nlohmann::json& j, speaker_mapping& mapping) {
    const auto enables = j.find("profile_enables");
    if (enables != j.end()) {
        map_from_json(*enables, mapping.profile_enables);
    } else {
        // The older form: a profile is enabled when it uses its own measurements.
        mapping.profile_enables.clear();
        // With same_as holding A to A and B to A, A becomes enabled and B disabled.
        dictionary<const speaker_profile*, const speaker_profile*> same_as;
        map_from_json(j.at("same_as"), same_as);
        for (const auto& [profile, source] : same_as)
            mapping.profile_enables.insert_or_assign(profile, profile == source);
    }
    const auto names = j.find("profile_names");
    if (names != j.end()) {
        map_from_json(*names, mapping.profile_names);
    } else {
        mapping.profile_names.clear();
        // Walks the enables read above, so they must be filled first. Disabled profiles get a name
        // too.
        for (const auto& entry : mapping.profile_enables)
            mapping.profile_names.insert_or_assign(
                entry.first, shorten_name(std::string(entry.first->name()), max_profile_name_length));
    }
    map_from_json(j.at("source_measurements"), mapping.source_measurements);
    map_from_json(j.at("spkr_enables"), mapping.spkr_enables);
}

} // namespace

void to_json(nlohmann::json& j, const file& d) {
    nlohmann::json out{{"info", d.info},
                       {"measurement_metadata", metadata_to_json(d.measurement_metadata)},
                       {"measurements", map_to_json(d.measurements)},
                       {"speaker_mapping", mapping_to_json(d.speaker_mapping)},
                       {"levels", map_to_json(d.levels)},
                       {"target_customizations_map", map_to_json(d.target_customizations_map)},
                       {"profile_progress", map_to_json(d.profile_progress)}};
    // The flag is written even when false, but the delays only when it is true; the reader decides
    // by the presence of "delays_ms".
    out["measure_delays_ms"] = d.measure_delays_ms;
    if (d.measure_delays_ms)
        out["delays_ms"] = map_to_json(d.delays_ms);
    out["phase_filters"] = map_to_json(d.phase_filters);
    // Assigned only once every part is converted, so an exception leaves the caller's value as it
    // was.
    j = std::move(out);
}

void from_json(const nlohmann::json& j, file& d) {
    // The installed profile is shared state: another read switching it midway would make the
    // remaining names resolve through the wrong model.
    const auto lock = serializer_lock();
    // The file's names resolve through the global tables until its model is known.
    set_installed_serializer(nullptr);

    auto& metadata = d.measurement_metadata;
    // The older form keeps metadata and measurements together in one object, which holds a second
    // key of the same name for the measurements. A value that is not an object goes to the other
    // branch, where at() throws.
    if (j.is_object() && j.contains("original_measurements")) {
        const auto& older = j.at("original_measurements");
        const target_profile& profile = install_model(older.at("model_name"), metadata);
        metadata.mic_eq_range = mic_range_from_json(older.at("mic_eq_range"));
        map_from_json(older.at("original_measurements"), d.measurements);
        read_metadata_rest(older, profile, metadata);
    } else {
        const auto& stored = j.at("measurement_metadata");
        const target_profile& profile = install_model(stored.at("model_name"), metadata);
        metadata.mic_eq_range = mic_range_from_json(stored.at("mic_eq_range"));
        read_metadata_rest(stored, profile, metadata);
        map_from_json(j.at("measurements"), d.measurements);
    }

    const auto delays = j.find("delays_ms");
    // Once delays are present the flag is required as well; without them it is false, whatever the
    // file says.
    if (delays != j.end()) {
        map_from_json(*delays, d.delays_ms);
        d.measure_delays_ms = j.at("measure_delays_ms").get<bool>();
    } else {
        d.delays_ms.clear();
        d.measure_delays_ms = false;
    }
    // Optional: when the key is absent the map stays as it was, which is empty in a new document.
    const auto phase_filters = j.find("phase_filters");
    if (phase_filters != j.end())
        map_from_json(*phase_filters, d.phase_filters);

    d.info = j.at("info").get<device_description>();
    // Must come before the older progress below, which is spread over the enabled profiles.
    mapping_from_json(j.at("speaker_mapping"), d.speaker_mapping);
    map_from_json(j.at("levels"), d.levels);
    map_from_json(j.at("target_customizations_map"), d.target_customizations_map);
    const auto progress = j.find("profile_progress");
    if (progress != j.end())
        map_from_json(*progress, d.profile_progress);

    const auto older_progress = j.find("progress");
    // Also applies when "profile_progress" is present but empty. With A enabled and B disabled,
    // only A receives the stage.
    if (d.profile_progress.empty() && older_progress != j.end()) {
        // The older form kept one stage for every enabled profile.
        const auto stage = older_progress->get<profile_stage>();
        for (const auto& [profile, enabled] : d.speaker_mapping.profile_enables)
            if (enabled)
                d.profile_progress.insert_or_assign(profile, stage);
    }
}

std::string document_text(const file& document) {
    return dump_compact(nlohmann::json(document));
}

bool write_document(const file& document, std::string_view path, std::error_code& error) {
    return write_json_file(nlohmann::json(document), path, error);
}

// For callers that need only success or failure; conversion errors are still thrown.
bool write_document(const file& document, std::string_view path) {
    std::error_code ignored;
    return write_document(document, path, ignored);
}

} // namespace zov
