#pragma once
// `hearthsmith --demo pour [--frames N]`: a baked sword set's mold with a stream of water drops
// sweeping along its cavity, drawn through the water-drop combine system as the pouring step draws
// them: the drops only reach the screen as one merged surface of molten metal.
