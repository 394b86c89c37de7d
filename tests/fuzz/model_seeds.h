#pragma once
// The seeds of the targets that replay a meter's answers: each simulated model's recorded answers,
// kept as "type<code>" when they drive the target's session to its end on replay.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/sim/sim_model_profiles.h"
#include "tests/fuzz/seed_folder.h"

namespace orva::fuzz {

using ModelAnswers = std::function<std::vector<std::uint8_t>(const SimModelProfile&)>;
using UnreadOnReplayOf = std::function<std::size_t(const std::vector<std::uint8_t>&)>;

// False when a model's answers are empty or leave bytes unread on replay (said as `session` and
// the model's name: "the road on ...") or a seed could not be written; the other models' seeds are
// written still.
inline bool WriteModelSeeds(const SeedFolder& seeds, std::string_view session, const ModelAnswers& record,
                            const UnreadOnReplayOf& unreadOnReplay) {
  bool written = true;
  for (const SimModelProfile& profile : SimModelProfiles()) {
    const std::vector<std::uint8_t> answers = record(profile);
    const std::size_t unread = unreadOnReplay(answers);
    if (answers.empty() || unread != 0) {
      std::cerr << session << profile.name << " does not replay: " << unread << " of " << answers.size()
                << " bytes unread\n";
      written = false;
      continue;
    }
    written = seeds.write("type" + std::to_string(profile.typeCode), answers) && written;
  }
  return written;
}

}  // namespace orva::fuzz
