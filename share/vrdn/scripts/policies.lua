-- The cards and dealers of the demo game. This file runs once, when a script
-- first requires "emissions", and sees only card, dealer and version.
-- Regional rules begin with r_supplied, so that the check without a region
-- stops there; global ones begin with r_supplied = false for the same reason.

version "demo-1"

---------------------------------------------------------------- policies
-- Played by the player into a region's slots; ids 1 to 99.

card{
  id = 1, name = "Reforestation", type = "policy",
  requirements = { { type = "r_supplied", value = true } },
  effects = {
    [0] = { { type = "r_tag", tag = "reforesting", op = "abs", value = 1 } },
    [2] = { { type = "r_attr", attr = "forestry_annual_change_base", op = "rel", value = 50 } },
  },
  default_effects = {
    { type = "r_attr", attr = "forestry_annual_change_temp_sum", op = "rel", value = 100 },
  },
  economic_cost = 20,
  popularity_cost = { industrial = 1 },
}

card{
  id = 2, name = "Fuel tax", type = "policy",
  requirements = {
    { type = "r_supplied", value = true },
    { type = "r_attr", attr = "gdp_per_capita", pred = ">", value = 0 },
  },
  cancel_on_fail = true,
  effects = {
    [0] = { { type = "r_tag", tag = "fuel_tax", op = "rel", value = 1 } },
  },
  default_effects = {
    { type = "r_attr", attr = "industry_gdppw_temp_product", op = "prod", value = 0.98 },
  },
  economic_cost = 0,
  popularity_cost = { industrial = 2, developing = 1 },
}

card{
  id = 3, name = "Health programme", type = "policy",
  requirements = {
    { type = "r_supplied", value = true },
    { type = "r_tag", tag = "developing", pred = ">=", value = 1, report = true },
  },
  cancel_on_fail = true,
  effects = {
    [0] = { { type = "r_attr", attr = "health_spending_temp_product", op = "prod", value = 1.05 } },
    [1] = { { type = "r_tag", tag = "healthy", op = "abs", value = 1 } },
  },
  default_effects = {
    { type = "r_attr", attr = "health_spending_temp_product", op = "prod", value = 1.05 },
  },
  economic_cost = 10,
  popularity_cost = {},
}

card{
  id = 4, name = "Fish farming", type = "policy",
  requirements = {
    { type = "r_supplied", value = true },
    { type = "r_tag", tag = "coastal", pred = "==", value = 1, report = false },
  },
  effects = {
    [0] = { {
      type = "r_attr_set_mix_frac",
      attrs = {
        { attr = "agriculture_sea_gdppw_mix_frac", value = 0.3 },
        { attr = "agriculture_land_gdppw_mix_frac" },
        { attr = "agriculture_meat_gdppw_mix_frac" },
      },
    } },
  },
  economic_cost = 5,
  popularity_cost = { coastal = -1 },
}

-------------------------------------------------------------- impacts
-- Dealt by the dealers below; ids from 101.

card{
  id = 101, name = "Wildfires", type = "impact_effect",
  requirements = { { type = "r_tag", tag = "hot", pred = ">=", value = 1, report = false } },
  effects = {
    [0] = {
      { type = "emissions_dump", amount = 40 },
      { type = "r_attr", attr = "forestry_annual_change_temp_sum", op = "rel", value = -200 },
    },
  },
  economic_cost = 30,
  popularity_cost = { hot = 1 },
}

card{
  id = 102, name = "Unrest", type = "impact_effect",
  requirements = { { type = "r_attr", attr = "support_level", pred = "<", value = 0.9 } },
  effects = { [0] = { { type = "agent_death", p = 0.5 } } },
  economic_cost = 0,
  popularity_cost = {},
}

card{
  id = 103, name = "Heatwave", type = "impact_effect",
  requirements = {},
  effects = { [0] = { { type = "death", young = 0.001, working = 0.0005, old = 0.002 } } },
  economic_cost = 10,
  popularity_cost = {},
}

card{
  id = 104, name = "Warming milestone", type = "impact_effect",
  requirements = {},
  effects = {
    [0] = {
      { type = "g_tag", tag = "milestones", op = "rel", value = 1 },
      { type = "g_attr", attr = "score", op = "rel", value = -0.5 },
    },
  },
  economic_cost = 0,
  popularity_cost = {},
}

card{
  id = 105, name = "Runaway warming", type = "impact_effect",
  requirements = {},
  effects = { [0] = { { type = "end_game", priority = 1 } } },
  economic_cost = 0,
  popularity_cost = {},
}

card{
  id = 106, name = "Monsoon", type = "impact_effect",
  requirements = {},
  effects = { [0] = { { type = "r_tag", tag = "flooded", op = "temprel", value = 1 } } },
  economic_cost = 5,
  popularity_cost = {},
}

-------------------------------------------------------------- dealers
-- Early band (pass 0 to 299): before the simulated years.
dealer{
  id = 1, pass = 100,
  requirements = {
    { type = "r_supplied", value = true },
    { type = "r_probability", ps = { { "africa", 0.3 }, { "latin_america", 0.2 }, { "middle_east", 0.2 },
                                     { "oceania", 0.3 }, { "south_asia", 0.1 } } },
  },
  r_cards = { 101 }, g_cards = {}, r_other_cards = {},
}

dealer{
  id = 2, pass = 200,
  requirements = {
    { type = "r_supplied", value = true },
    { type = "r_attr", attr = "agent_count", pred = ">", value = 0 },
    { type = "r_probability", ps = { { "east_asia", 0.1 }, { "europe", 0.1 }, { "north_america", 0.1 } } },
  },
  r_cards = { 102 }, g_cards = {}, r_other_cards = {},
}

-- Middle band (pass 300 to 699): in the last simulated year of a turn.
dealer{
  id = 3, pass = 500,
  requirements = {
    { type = "r_supplied", value = false },
    { type = "g_attr", attr = "cached_climate_tanomaly", pred = ">", value = 1.2 },
    { type = "g_probability", p = 0.25 },
  },
  r_cards = {}, g_cards = {}, r_other_cards = { { 103, "africa" }, { 103, "south_asia" }, { 106, "south_asia" } },
}

-- Late band (pass 700 and more): after the climate model.
dealer{
  id = 4, pass = 750,
  requirements = {
    { type = "r_supplied", value = false },
    { type = "agg_r_tag", tag = "reforesting", agg = "sum", pred = "<", value = 4 },
    { type = "g_attr", attr = "year", pred = ">=", value = 2030 },
    { type = "g_probability", p = 0.2 },
  },
  r_cards = {}, g_cards = { 104 }, r_other_cards = {},
}

dealer{
  id = 5, pass = 900,
  requirements = {
    { type = "r_supplied", value = false },
    { type = "g_attr", attr = "cached_climate_tanomaly", pred = ">", value = 8 },
  },
  r_cards = {}, g_cards = { 105 }, r_other_cards = {},
}
