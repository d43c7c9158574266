#include "lua_emissions/savefile/save_format.h"

#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"
#include "lua_emissions/savefile/detail/layers.h"
#include "lua_emissions/savefile/game_check.h"
#include "lua_emissions/savefile/text_limit.h"

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace lua_emissions::savefile {

namespace {

// The XML archive over the decompressed text of a saved file.
class input_chain {
public:
    input_chain(std::istream& file, std::shared_ptr<std::string> failure, const detail::input_limits& limits)
    {
        detail::push_input_layers(text, file, std::move(failure), limits);
        archive.emplace(text);
    }

    // The archive reads its end tag when it goes, unless the stream has
    // failed: this marks the rest of the stream as unread.
    void stop_reading() { text.setstate(std::ios::failbit); }

    // Reads the text after the archive's items to the end of the gzip
    // stream, where its trailer is checked: damaged bytes that still made an
    // archive fail here. The text ends only once the trailer is found right.
    void read_to_end()
    {
        text.ignore(std::numeric_limits<std::streamsize>::max());
        if (text.bad() || !text.eof())
            throw std::runtime_error("saved game cannot be read to its end");
    }

    emissions::xml_iarchive& ar() { return *archive; }

private:
    boost::iostreams::filtering_istream text;
    std::optional<emissions::xml_iarchive> archive;
};

// What `act` gives, handed a fresh note for the layers' failures. When it
// fails after a layer has noted one, the layer's text replaces the stream's
// bare error.
template <class Act>
auto noting_layers(Act act)
{
    auto failure = std::make_shared<std::string>();
    try {
        return act(failure);
    } catch (const std::exception&) {
        if (!failure->empty())
            throw std::runtime_error(*failure);
        throw;
    }
}

// What `read` gives from the archive of the file, read within `limits`.
template <class Read>
auto read_archive(std::istream& file, const detail::input_limits& limits, Read read)
{
    return noting_layers([&](const std::shared_ptr<std::string>& failure) {
        input_chain chain(file, failure, limits);
        return read(chain);
    });
}

} // namespace

bool write_save(std::ostream& file, const metadata& header, const emissions::history& game)
{
    // Every save written lists.
    if (const std::string refusal = header_refusal(header); !refusal.empty())
        throw std::length_error("the header would be too long to list: " + refusal);
    return noting_layers([&](const std::shared_ptr<std::string>& failure) {
        boost::iostreams::filtering_ostream out;
        detail::push_output_layers(out, failure);
        out.push(file);
        try {
            {
                emissions::xml_oarchive ar(out);
                write_metadata(ar, header);
                emissions::write_history(ar, game);
            }
            // The last of the text reaches the layers with the flush.
            out.flush();
            if (!failure->empty())
                throw std::runtime_error(*failure);
        } catch (...) {
            // What was compressed so far goes nowhere: the chain closes
            // without the file.
            out.set_auto_close(false);
            out.pop();
            throw;
        }
        if (!out)
            return false;
        // Closing the chain ends the gzip stream and lets the scrambler hand
        // the whole file on.
        out.reset();
        file.flush();
        return static_cast<bool>(file);
    });
}

emissions::history read_save(std::istream& file, emissions::history::card_map_ptr cards,
                             emissions::history::dealer_map_ptr dealers)
{
    const detail::input_limits whole_game{"saved game", save_text_limit(), 0};
    emissions::history game = read_archive(file, whole_game, [&](input_chain& chain) {
        read_metadata(chain.ar());
        emissions::history read = emissions::read_history(chain.ar(), std::move(cards), std::move(dealers));
        chain.read_to_end();
        return read;
    });
    check_loaded_game(game);
    return game;
}

metadata read_save_metadata(std::istream& file)
{
    const detail::input_limits header_alone{"saved game header", header_limit, header_limit};
    return read_archive(file, header_alone, [](input_chain& chain) {
        metadata header = read_metadata(chain.ar());
        // Only the header is read: the game behind it is neither
        // decompressed nor parsed.
        chain.stop_reading();
        return header;
    });
}

} // namespace lua_emissions::savefile
