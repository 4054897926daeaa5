/*
 * Holds three fixed lists of pointers to model profiles and hands them on as one profile_blocks
 * value. The lists point to profiles defined elsewhere and do not own them. A model listed in both
 * A and B is the same object, not a copy, so its address identifies it in either. A new model goes
 * into B or C, and also into A if it is to be part of that selection.
 */
#include "profiles/registry_blocks.h"

#include "profiles/dwk/dwk.h"
#include "profiles/fw_only.h"
#include "profiles/kgs_subs.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/tarnels_t12.h"
#include "profiles/usb_subs.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/wv_hj_subs.h"
#include "profiles/wv_udh.h"
#include "profiles/yt_base.h"

namespace zov {
namespace {

// Block A is a VELTRANE selection of block B. Blocks B and C together hold
// every model once; C holds DALVREN models only: its processor, its wireless
// products and the USB subwoofers up to "KSB-120".

const target_profile* const block_a[] = {
    // firmware modules
    &fw_only_models::jrb_fw1,
    // generation 2
    &gen2_models::wv_air1,
    &gen2_models::wv_air2,
    // multi-zone amplifiers
    &dwk_models::jrb_440,
    &dwk_models::jrb_880,
    // wireless products
    &yt_models::wv_air_s1,
    &yt_models::wv_air_s2,
    &yt_models::wv_air_amp,
    // subwoofers
    &kgs_models::all[8],
    &kgs_models::all[9],
    &kgs_models::all[10],
    &kgs_models::all[11],
    &kgs_models::all[12],
    &kgs_models::all[13],
    &kgs_models::all[14],
    &kgs_models::all[15],
    &usb_subs_models::ksb_122,
};

// The subwoofers are picked by catalogue index, VELTRANE first: 8 to 15, then 16 to 19, the "Dev:"
// models that block A leaves out, then DALVREN's 0 to 7 and 20 to 25. Together these are all 26
// entries, each once. The indexes are plain numbers, so a reordered catalogue still compiles but
// changes which model each line means.
const target_profile* const block_b[] = {
    // generation 3
    &gen3_models::vlt_ka,
    &gen3_models::vlt_kb,
    &gen3_models::vlt_kc,
    &gen3_models::hux_pb,
    &gen3_models::hux_pc,
    &gen3_models::vlt_nano,
    &gen3_models::nano_dev,
    &gen3_models::amp2_dev,
    // firmware modules
    &fw_only_models::dwk_fw1,
    &fw_only_models::jrb_fw1,
    // generation 2
    &gen2_models::vlt_ga,
    &gen2_models::vlt_gb,
    &gen2_models::vlt_gc,
    &gen2_models::vlt_ja,
    &gen2_models::vlt_jb,
    &gen2_models::vlt_jc,
    &gen2_models::hux_na,
    &gen2_models::wv_air1,
    &gen2_models::wv_air2,
    &gen2_models::dv_air1,
    &gen2_models::dv_air2,
    // multi-zone amplifiers
    &dwk_models::dwk_440,
    &dwk_models::dwk_880,
    &dwk_models::jrb_440,
    &dwk_models::jrb_880,
    // stereo amplifiers
    &qln_models::preamplifier,
    &qln_models::integrated_amplifier,
    // wireless products
    &yt_models::wv_air_s1,
    &yt_models::wv_air_s2,
    &yt_models::wv_air_amp,
    // subwoofers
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
    &usb_subs_models::ksb_121,
    &usb_subs_models::ksb_122,
    &wv_hj_subs_models::tkr401,
    &wv_hj_subs_models::tkr402,
    // electrostatic speakers
    &wv_udh_models::all[0],
    &wv_udh_models::all[1],
    &wv_udh_models::all[2],
    &wv_udh_models::all[3],
    &wv_udh_models::all[4],
    &wv_udh_models::all[5],
    &wv_udh_models::all[6],
    &wv_udh_models::all[7],
    // active speaker pair
    &tarnels_t12_models::trn12,
};

// Shares no entry with the other two blocks. The USB subwoofers stop at ksb_120 because ksb_121
// and ksb_122 are in block B; repeating one here would break the rule that B and C hold each model
// once.
const target_profile* const block_c[] = {
    // generation 3
    &gen3_models::dv_amp2,
    // wireless products
    &yt_models::dv_air_s1,
    &yt_models::dv_air_s2,
    &yt_models::dv_air_amp,
    &yt_models::dv_air_link,
    &yt_models::dv_air_floor,
    // USB subwoofers
    &usb_subs_models::ksb_101,
    &usb_subs_models::ksb_102,
    &usb_subs_models::ksb_103,
    &usb_subs_models::ksb_104,
    &usb_subs_models::ksb_105,
    &usb_subs_models::ksb_106,
    &usb_subs_models::ksb_107,
    &usb_subs_models::ksb_108,
    &usb_subs_models::ksb_109,
    &usb_subs_models::ksb_110,
    &usb_subs_models::ksb_111,
    &usb_subs_models::ksb_112,
    &usb_subs_models::ksb_113,
    &usb_subs_models::ksb_114,
    &usb_subs_models::ksb_115,
    &usb_subs_models::ksb_116,
    &usb_subs_models::ksb_117,
    &usb_subs_models::ksb_118,
    &usb_subs_models::ksb_119,
    &usb_subs_models::ksb_120,
};

} // namespace

// The arrays have static storage, so a result that refers to them stays valid for the whole run.
profile_blocks registered_profile_blocks() {
    return {block_a, block_b, block_c};
}

// The arrays have no effect by themselves; the blocks are handed over only when this is called.
// Use registered_profile_blocks to get the lists without installing them.
void install_profile_blocks() {
    set_profile_blocks(registered_profile_blocks());
}

} // namespace zov
