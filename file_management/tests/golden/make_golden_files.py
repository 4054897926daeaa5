#!/usr/bin/env python3
"""Writes the golden ZOV files the document tests read: one in the current
form and one for each older form the reader still accepts. Run it from any
folder; the files land beside this script."""

import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def entry(key, value):
    return {"key": key, "value": value}


CURVE = {
    "m_Text": "Front Left",
    "m_ivIndex": {"domain": 0, "values": [20.0, 1000.0, 20000.0]},
    "m_cvData": {"format": 2, "RealVect": [70.5, 72.0, 68.25], "ImagVect": [0.0, 0.5, -0.25]},
}

CURRENT = {
    "info": {"brand_name": "VELTRANE", "friendly_name": "Den", "model_name": "HUX pb", "serial_number": "A1"},
    "measurement_metadata": {
        "model_name": "HUX pb",
        "measurement_context": {"version": 0, "type": 3, "values": {}},
        "measurement_date": 1700000000123,
        "mic_eq_range": {"first": 5.0, "second": 20000.0},
    },
    "measurements": [entry("Profile 1", [entry("Front Left", [entry("Position 1", CURVE)])])],
    "speaker_mapping": {
        "profile_enables": [entry("Profile 1", True), entry("Profile 2", False)],
        "profile_names": [entry("Profile 1", "Main"), entry("Profile 2", "Night")],
        "source_measurements": [entry("Profile 1", "Profile 1"), entry("Profile 2", "Profile 1")],
        "spkr_enables": [entry("Profile 1", [entry("Fronts", True), entry("Subwoofers", False)])],
    },
    "levels": [
        entry(
            "Profile 1",
            {
                "speaker_level": [entry("Front Left", {"db_offset": -0.5, "db_spl": 72.25})],
                "reference_level": {"db_offset": 1.5, "db_spl": 75.0},
            },
        )
    ],
    "target_customizations_map": [
        entry(
            "Profile 1",
            {
                "room_curve": {
                    "deep_bass_boost_fmid": 50,
                    "deep_bass_boost_level": 1.25,
                    "room_gain_f_mid": 200,
                    "room_gain_level": 2.5,
                    "high_freq_tilt_freq": 100,
                    "high_freq_tilt_level": -1.125,
                },
                "speaker_combination_infos": [
                    entry("Fronts", {"fx": 80, "low_pass_q": 0.73, "high_pass_order_ordinal": 3, "max_eq_fs": 12000})
                ],
                "subwoofer_combination_infos": [
                    entry(
                        "Subwoofers",
                        {"fx": 120, "high_pass_freq": 15, "min_eq_freq": 20, "high_pass_order_ordinal": 4},
                    )
                ],
            },
        )
    ],
    "profile_progress": [entry("Profile 1", "done"), entry("Profile 2", 5)],
    "measure_delays_ms": True,
    "delays_ms": [entry("Profile 1", [entry("Front Left", 1.25)])],
    "phase_filters": [entry("Profile 1", [entry("Subwoofers", {"freq": 70, "phase": 135.5})])],
}


def original_measurements():
    """Metadata and measurements under "original_measurements"; a broken
    "measurement_metadata" beside it must not be read."""
    d = copy.deepcopy(CURRENT)
    meta = d.pop("measurement_metadata")
    meta["original_measurements"] = d.pop("measurements")
    d["original_measurements"] = meta
    d["measurement_metadata"] = {"model_name": "no such model"}
    return d


def same_as():
    """"same_as" in place of "profile_enables", no "profile_names"."""
    d = copy.deepcopy(CURRENT)
    mapping = d["speaker_mapping"]
    del mapping["profile_enables"]
    del mapping["profile_names"]
    mapping["same_as"] = [entry("Profile 1", "Profile 1"), entry("Profile 2", "Profile 1")]
    return d


def progress():
    """One "progress" stage for every enabled profile, no "profile_progress"."""
    d = copy.deepcopy(CURRENT)
    del d["profile_progress"]
    d["progress"] = "customizing_levels"
    d["speaker_mapping"]["profile_enables"] = [
        entry("Profile 3", True),
        entry("Profile 1", False),
        entry("Profile 4", False),
        entry("Profile 2", True),
    ]
    return d


def room_gain():
    """The older customisation: "room_gain", "max_eq_fs_value", frequencies
    as {"underlying_value": n} and no "max_eq_fs"."""
    d = copy.deepcopy(CURRENT)
    custom = d["target_customizations_map"][0]["value"]
    del custom["room_curve"]
    custom["room_gain"] = 2.0
    custom["max_eq_fs_value"] = {"underlying_value": 9000}
    info = custom["speaker_combination_infos"][0]["value"]
    del info["max_eq_fs"]
    info["fx"] = {"underlying_value": 90}
    custom["subwoofer_combination_infos"][0]["value"]["min_eq_freq"] = {"underlying_value": 25}
    return d


FILES = {
    "current.zov3": CURRENT,
    "original_measurements.zov3": original_measurements(),
    "same_as.zov3": same_as(),
    "progress.zov3": progress(),
    "room_gain.zov3": room_gain(),
}

if __name__ == "__main__":
    for name, document in FILES.items():
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
            json.dump(document, out, indent=1)
            out.write("\n")
