#version 120
// Drawn over the surface: the temperature map, warmed by globe_temp (0 to 1)
// and shown by showTemperature; the population, shown by showPopulation;
// and the city lights of the night side, as large as twinkleSize says (0:
// none).

uniform sampler2D maskMap;   // a: the climate's temperature, cold to hot
uniform sampler2D peopleMap; // grey: population; a: city lights
uniform float globe_temp;
uniform float showTemperature;
uniform float showPopulation;
uniform float twinkleSize;

varying vec2 mapPosition;
varying float daylight;

// `top` laid over `under`, both with straight alpha.
vec4 over(vec4 top, vec4 under)
{
    float alpha = top.a + under.a * (1.0 - top.a);
    vec3 colour = top.rgb * top.a + under.rgb * under.a * (1.0 - top.a);
    return vec4(alpha > 0.0 ? colour / alpha : vec3(0.0), alpha);
}

void main()
{
    vec4 people = texture2D(peopleMap, mapPosition);
    float heat = clamp(texture2D(maskMap, mapPosition).a + 0.6 * globe_temp - 0.2, 0.0, 1.0);
    vec3 temperature = heat < 0.5 ? mix(vec3(0.10, 0.30, 1.00), vec3(1.00, 0.90, 0.20), heat * 2.0)
                                  : mix(vec3(1.00, 0.90, 0.20), vec3(1.00, 0.10, 0.05), heat * 2.0 - 1.0);
    vec4 layer = vec4(temperature, 0.6 * showTemperature);
    layer = over(vec4(1.00, 0.30, 0.80, 0.85 * people.r * showPopulation), layer);

    float night = 1.0 - smoothstep(-0.2, 0.05, daylight);
    float threshold = 1.0 - 0.6 * twinkleSize;
    float lights = smoothstep(threshold, threshold + 0.05, people.a) * night;
    gl_FragColor = over(vec4(1.00, 0.85, 0.45, lights), layer);
}
