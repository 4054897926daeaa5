#include "profiles/registry_blocks.h"

#include "profiles/dwk/dwk.h"
#include "profiles/fw_only.h"
#include "profiles/tarnels_t12/tarnels_t12.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"

namespace zov {
namespace {

// Every product line adds its rows here; the blocks end up with 17, 69 and 26 rows.

const target_profile* const block_a[] = {
    &gen3_models::nano_dev, &gen3_models::amp2_dev, &fw_only_models::jrb_fw1,
    &dwk_models::jrb_440,   &dwk_models::jrb_880,
};

const target_profile* const block_b[] = {
    &gen3_models::vlt_ka,     &gen3_models::vlt_kb,     &gen3_models::vlt_kc,   &gen3_models::hux_pb,
    &gen3_models::hux_pc,     &gen3_models::vlt_nano,   &gen3_models::nano_dev, &gen3_models::amp2_dev,
    &fw_only_models::dwk_fw1, &fw_only_models::jrb_fw1, &dwk_models::dwk_440,   &dwk_models::dwk_880,
    &dwk_models::jrb_440,     &dwk_models::jrb_880,
};

const target_profile* const block_c[] = {
    &gen3_models::dv_amp2,
    &tarnels_t12_models::trn12,
};

} // namespace

profile_blocks registered_profile_blocks() {
    return {block_a, block_b, block_c};
}

void install_profile_blocks() {
    set_profile_blocks(registered_profile_blocks());
}

} // namespace zov
