#pragma once
// `hearthsmith --demo pour [--frames N]`: the game scene with a level built and its pouring step
// played by the bot's pouring strategy from the first frame: the bowl swings over the mold, tips,
// and the stream fills the mold through the water-drop combine system; once full, the drops gather
// and shrink and the blade lies red-hot in its metal colour. The camera stands where the step's
// follow puts it (its plan's offset from the mold and halfway to the tool rig).
