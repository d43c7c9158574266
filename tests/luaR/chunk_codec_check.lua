-- A check of chunk_codec.lua over one dump, as string.dump writes it and as
-- codec.stripped writes it: the codec writes back what it read byte for
-- byte, and each instruction it read lies at code_at and the 4 bytes after
-- it for each one before, where the stresses change the word at a pc.
--
-- Returns nothing for a dump that passes, or what is wrong.

local codec = test_dofile("luaR/chunk_codec.lua")

return function(dump)
  for _, form in ipairs { dump, codec.stripped(dump) } do
    local chunk = codec.read(form)
    if codec.write(chunk) ~= form then return "the codec writes back another dump than it read" end
    for number, f in ipairs(codec.functions(chunk)) do
      for pc, word in ipairs(f.code) do
        local at = f.code_at + 4 * (pc - 1)
        if form:sub(at, at + 3) ~= codec.int_bytes(word) then
          return ("instruction %d of function %d does not lie where the codec says"):format(pc, number)
        end
      end
    end
  end
end
