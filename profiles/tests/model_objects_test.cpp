// The model objects of the stereo, USB subwoofer, active speaker and HID
// subwoofer lines: how many the registry holds, their identities and the
// constant tables the lines read.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "core/brand.h"
#include "device/commands/lookup_code.h"
#include "device/demo/demo_model_ids.h"
#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/tarnels_t12.h"
#include "profiles/usb_subs.h"
#include "profiles/wv_hj_subs.h"

namespace zov {
namespace {

using sp = basic_speaker;

const target_profile_manager& registry() {
    static const target_profile_manager r(0, registered_profile_blocks());
    return r;
}

// Picks out the registered profiles of one class by trying the cast on each. The pointers lead to
// the registry's own objects, in registry order.
template <class Line> std::vector<const Line*> registered() {
    std::vector<const Line*> found;
    for (const target_profile* p : registry().all_profiles)
        if (const auto* line = dynamic_cast<const Line*>(p))
            found.push_back(line);
    return found;
}

// The last value is included when the steps land on it: 20 to 160 by 5 gives 29 values. The step
// must not be 0, or the loop would not end.
std::vector<unsigned> stepped(unsigned first, unsigned last, unsigned step) {
    std::vector<unsigned> v;
    for (unsigned f = first; f <= last; f += step)
        v.push_back(f);
    return v;
}

TEST(model_objects, the_registry_holds_each_object_of_the_four_lines_once) {
    // These counts change whenever a model is added to or removed from a line.
    EXPECT_EQ(registered<stereo_amp_and_preamp>().size(), 2u);
    EXPECT_EQ(registered<usb_subs>().size(), 22u);
    EXPECT_EQ(registered<tarnels_t12>().size(), 1u);
    EXPECT_EQ(registered<wv_hj_subs>().size(), 2u);
    // Each is found under its own id.
    for (const target_profile* p : registry().all_profiles)
        EXPECT_EQ(registry().find(p->model_id()), p) << p->model_id();
}

TEST(model_objects, set_zero_registers_all_95_models_under_distinct_ids) {
    const profile_blocks blocks = registered_profile_blocks();
    EXPECT_EQ(blocks.a.size(), 17u);
    EXPECT_EQ(blocks.b.size(), 69u);
    EXPECT_EQ(blocks.c.size(), 26u);
    // The three blocks hold 17 + 69 + 26 = 112 entries, but the registry has only 95, which equals
    // the second and third together. Adding a model means adjusting both a block count and this
    // one.
    EXPECT_EQ(registry().all_profiles.size(), 95u);
    std::set<std::string_view> ids;
    for (const target_profile* p : registry().all_profiles)
        EXPECT_TRUE(ids.insert(p->model_id()).second) << p->model_id();
}

TEST(model_objects, stereo_models_are_corvith_with_eight_character_codes_and_their_firmware_products) {
    struct row {
        const stereo_amp_and_preamp* model;
        uint32_t product;
    };
    for (const row& r : {row{&qln_models::preamplifier, 9}, row{&qln_models::integrated_amplifier, 10}}) {
        SCOPED_TRACE(std::string(r.model->model_id()));
        EXPECT_EQ(r.model->brand(), CORVITH);
        EXPECT_EQ(r.model->model_id().size(), 8u);
        // The cast covers two cases at once, a missing manager and one of another type, before its
        // file name is read.
        const auto* fw = dynamic_cast<const base_firmware_manager*>(r.model->fw_manager().get());
        ASSERT_NE(fw, nullptr);
        // The update file is named after the model id, followed by the version 0.0.0.
        EXPECT_EQ(fw->file_name(), std::string(r.model->model_id()) + " v0.0.0.upd");
    }
}

TEST(model_objects, usb_subwoofer_rows_have_the_catalogue_shape) {
    const auto rows = registered<usb_subs>();
    // Totals over all rows, compared after the loop: 21 of the 22 are DALVREN, which leaves one
    // VELTRANE.
    int dalvren = 0, layout_1 = 0;
    std::set<std::string> bootloaders;
    for (const usb_subs* s : rows) {
        SCOPED_TRACE(std::string(s->model_id()));
        dalvren += s->brand() == DALVREN;
        EXPECT_TRUE(s->brand() == DALVREN || s->brand() == VELTRANE);
        // Compares addresses and not contents, so a row has to refer to the shared layout object.
        // The 8 rows not counted here use something else.
        layout_1 += &s->eq_layout() == &usb_subs_detail::eq_layout_1;
        // The set folds equal names together: the 22 models share 9 bootloader names.
        bootloaders.insert(s->bootloader_name());
        EXPECT_GE(s->model_code().size(), 3u);
        EXPECT_LE(s->model_code().size(), 6u);
        // A model code equal to its own bootloader name would make the two states impossible to
        // tell apart by name.
        EXPECT_NE(s->model_code(), s->bootloader_name());
    }
    EXPECT_EQ(dalvren, 21);
    EXPECT_EQ(layout_1, 14);
    EXPECT_EQ(bootloaders.size(), 9u);
}

TEST(model_objects, usb_subwoofer_memory_layouts) {
    const usb_subs_eq_layout& a = usb_subs_detail::eq_layout_1;
    const usb_subs_eq_layout& b = usb_subs_detail::eq_layout_2;
    // The four values are compared as one list, so a failure prints all of them. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ((std::vector<uint32_t>{a.block_size, a.h_value, a.s_value, a.a_value}),
              (std::vector<uint32_t>{512, 0, 112, 0}));
    EXPECT_EQ((std::vector<uint32_t>{b.block_size, b.h_value, b.s_value, b.a_value}),
              (std::vector<uint32_t>{224, 0, 30, 256}));
}

TEST(model_objects, active_pair_and_hid_subwoofer_identities) {
    EXPECT_EQ(tarnels_t12_models::trn12.brand(), DALVREN);
    EXPECT_EQ(tarnels_t12_models::trn12.model_id().size(), 5u);
    for (const char* id : {"TKR401", "TKR402"}) {
        // Null means that the id is unknown or that it belongs to another line.
        const auto* s = dynamic_cast<const wv_hj_subs*>(registry().find(id));
        ASSERT_NE(s, nullptr) << id;
        EXPECT_EQ(s->brand(), VELTRANE);
    }
}

TEST(model_objects, crossover_options_of_the_four_lines) {
    EXPECT_TRUE(qln_crossover_options.crossover_required);
    // The main choices go in steps of 5, the alternate ones start lower, at 15, and go in single
    // steps up to the same end.
    EXPECT_EQ(qln_crossover_options.frequency_choices, stepped(20, 160, 5));
    EXPECT_EQ(qln_crossover_options.alternate_frequency_choices, stepped(15, 160, 1));
    EXPECT_EQ(qln_crossover_options.default_frequency, 80u);
    for (const crossover_options* o :
         {&usb_subs_crossover_options, &tarnels_t12_crossover_options, &wv_hj_subs_crossover_options}) {
        EXPECT_FALSE(o->crossover_required);
        EXPECT_EQ(o->frequency_choices, stepped(120, 300, 5));
        EXPECT_TRUE(o->alternate_frequency_choices.empty());
        // The default of 80 lies below the lowest choice, 120, so code must not expect to find the
        // default among the choices.
        EXPECT_EQ(o->default_frequency, 80u);
    }
    EXPECT_EQ(usb_subs_crossover_options.frequency_choices.size(), 37u);
}

TEST(model_objects, stereo_lookup_tables) {
    EXPECT_EQ(lookup_code<int>(qln_speaker_codes(), sp::subwoofer_left()), 2);
    // A speaker without an entry throws and does not return some neutral code. The message is
    // checked too, hence the try block.
    try {
        lookup_code<int>(qln_speaker_codes(), sp::center());
        ADD_FAILURE() << "Center has no code";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid T specified");
    }
    // 12 is 4 + 8, so the single subwoofer speaker sets two bits of the mask.
    EXPECT_EQ(lookup_code<uint32_t>(qln_speaker_masks(), sp::subwoofer()), 12u);
    // None has an entry of its own with an empty mask, so looking it up does not throw.
    EXPECT_EQ(lookup_code<uint32_t>(qln_speaker_masks(), sp::none()), 0u);
    EXPECT_EQ(lookup_code<int>(qln_combination_codes(), basic_speaker_combination::subwoofer_2()), 2);
    // The code is one less than the number in the name, so the two must not be mixed up.
    EXPECT_EQ(lookup_code<int>(qln_profile_codes(), basic_speaker_profile::profile_4()), 3);
}

TEST(model_objects, the_zov_on_speaker_is_a_plain_subwoofer_of_the_subwoofers) {
    EXPECT_EQ(usb_subs_zov_on_speaker.name(), "ZOV on");
    EXPECT_EQ(usb_subs_zov_on_speaker.combination(), basic_speaker_combination::subwoofers());
    // The two numbers are the lower and upper ends of the band, and both have to match exactly.
    EXPECT_EQ(usb_subs_zov_on_speaker.band(), (std::pair<double, double>{30.0, 120.0}));
    EXPECT_EQ(usb_subs_zov_on_speaker.kind(), 0);
}

TEST(model_objects, the_simulated_stereo_amplifier_resolves_to_the_stereo_line) {
    // Looked up by id and then cast, so the test fails if the id is unknown or if it leads to
    // another line.
    const target_profile* p = registry().find(device_shim::qln_integrated_amplifier_model_id);
    EXPECT_NE(dynamic_cast<const stereo_amp_and_preamp*>(p), nullptr);
}

} // namespace
} // namespace zov
