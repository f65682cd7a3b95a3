#pragma once

// The kinds the building's rules tell apart (a car that carries only soldiers, a VIP
// that rides alone, butlers that light no floor). A tutorial variant is the kind it
// varies; the trace's words for kinds are KindName's.
enum class NPCKind { Ordinary, VIP, Soldier, CEO, Butler, Tourist, Tour_Guide };
