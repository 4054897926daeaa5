#include "profiles/registry_blocks.h"

#include "profiles/fw_only.h"
#include "profiles/kgs_subs.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/wv_udh.h"
#include "profiles/yt_base.h"

namespace zov {
namespace {

// Every product line adds its rows here; the blocks end up with 17, 69 and 26 rows.

const target_profile* const block_a[] = {
    &gen3_models::nano_dev,
    &gen3_models::amp2_dev,
    &fw_only_models::jrb_fw1,
    // Wireless products and subwoofers of VELTRANE.
    &yt_models::wv_air_s1,
    &yt_models::wv_air_s2,
    &yt_models::wv_air_amp,
    &kgs_models::all[8],
    &kgs_models::all[9],
    &kgs_models::all[10],
    &kgs_models::all[11],
    &kgs_models::all[12],
    &kgs_models::all[13],
    &kgs_models::all[14],
    &kgs_models::all[15],
};

const target_profile* const block_b[] = {
    &gen3_models::vlt_ka,
    &gen3_models::vlt_kb,
    &gen3_models::vlt_kc,
    &gen3_models::hux_pb,
    &gen3_models::hux_pc,
    &gen3_models::vlt_nano,
    &gen3_models::nano_dev,
    &gen3_models::amp2_dev,
    &fw_only_models::dwk_fw1,
    &fw_only_models::jrb_fw1,
    // Wireless products and subwoofers of VELTRANE.
    &yt_models::wv_air_s1,
    &yt_models::wv_air_s2,
    &yt_models::wv_air_amp,
    &kgs_models::all[8],
    &kgs_models::all[9],
    &kgs_models::all[10],
    &kgs_models::all[11],
    &kgs_models::all[12],
    &kgs_models::all[13],
    &kgs_models::all[14],
    &kgs_models::all[15],
    &kgs_models::all[16],
    &kgs_models::all[17],
    &kgs_models::all[18],
    &kgs_models::all[19],
    // Electrostatic speakers, single and paired.
    &wv_udh_models::all[0],
    &wv_udh_models::all[1],
    &wv_udh_models::all[2],
    &wv_udh_models::all[3],
    &wv_udh_models::all[4],
    &wv_udh_models::all[5],
    &wv_udh_models::all[6],
    &wv_udh_models::all[7],
};

const target_profile* const block_c[] = {
    &gen3_models::dv_amp2,
    // Wireless products and subwoofers of DALVREN.
    &yt_models::dv_air_s1,
    &yt_models::dv_air_s2,
    &yt_models::dv_air_amp,
    &yt_models::dv_air_link,
    &yt_models::dv_air_floor,
    &kgs_models::all[0],
    &kgs_models::all[1],
    &kgs_models::all[2],
    &kgs_models::all[3],
    &kgs_models::all[4],
    &kgs_models::all[5],
    &kgs_models::all[6],
    &kgs_models::all[7],
    &kgs_models::all[20],
    &kgs_models::all[21],
    &kgs_models::all[22],
    &kgs_models::all[23],
    &kgs_models::all[24],
    &kgs_models::all[25],
};

} // namespace

profile_blocks registered_profile_blocks() {
    return {block_a, block_b, block_c};
}

void install_profile_blocks() {
    set_profile_blocks(registered_profile_blocks());
}

} // namespace zov
