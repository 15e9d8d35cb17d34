#pragma once
// The ball templates "Prefabs/Characters/Character_001" … "Character_014" (the catalogue's ObjectName, or
// the member name for kinds without a row). Placeholder looks: coloured dots, one per look child.
namespace qb {

void RegisterCharacterTemplates();

}  // namespace qb
